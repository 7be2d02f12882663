#include "app/workbench/Generation.h"

#include "app/workbench/NameRules.h"
#include "app/workbench/PatternItems.h"
#include "app/workbench/PatternTokens.h"
#include "app/workbench/TokenText.h"
#include "platform/AheadReader.h"
#include "platform/ListingThreads.h"

#include <optional>
#include <utility>

namespace {

// Fewer rows are made on the caller's thread alone.
constexpr std::size_t kRowsWorthThreads = 2048;

// The new name in a case, random or replace-only mode; nothing in pattern
// mode.
std::optional<QString> caseModeName(const GenerationOptions& options, std::int32_t index,
                                    const QString& name) {
    switch (const NameMode mode = nameModeOf(options.pattern); mode) {
    case NameMode::ProperCase:
        return swapExtension(properCase(name), options.extension);
    case NameMode::UpperCase:
        return swapExtension(name.toUpper(), options.extension);
    case NameMode::LowerCase:
        return swapExtension(name.toLower(), options.extension);
    case NameMode::RandomLower:
    case NameMode::RandomUpper:
        return randomName(name, index, options.extension, mode == NameMode::RandomUpper,
                          options.random);
    case NameMode::ReplaceOnly:
        return name;
    case NameMode::Pattern:
        break;
    }
    return std::nullopt;
}

} // namespace

GeneratedName newName(const GenerationOptions& options, const GenerationState& state,
                      std::int32_t index, const QString& name, const FileValues& values) {
    GeneratedName result{QString(), state};
    if (std::optional<QString> moded = caseModeName(options, index, name)) {
        result.name = std::move(*moded);
    } else {
        result.next.Template = options.pattern;
        const QString ExtText =
            options.extension == kKeepExtension ? currentExtension(name) : options.extension;
        const QString number = numberText(options.zeros, int(options.zeros.size()), index);
        result.name = expandPattern(options.pattern, number, name, values) + ExtText;
    }
    // No pattern yet, or an empty one: the name stays, without the replace pair.
    if (result.next.Template.isEmpty()) {
        result.next.Template = QStringLiteral("S");
        result.name = name;
    } else if (!options.replaceFrom.isEmpty()) {
        result.name.replace(options.replaceFrom, options.replaceTo, Qt::CaseSensitive);
    }
    return result;
}

Generation::Generation(FileListModel& list, WorkbenchControls& controls, WorkbenchUi& ui,
                       ListingValues& values, std::function<double()> random)
    : random_(std::move(random)), list_(list), controls_(controls), ui_(ui), values_(values) {}

std::uint8_t patternSources(const QString& pattern) {
    if (!holdsTokens(pattern) || nameModeOf(pattern) != NameMode::Pattern)
        return NoSource;
    return valueSources(parsePattern(pattern));
}

void Generation::Generate() {
    const GenerationOptions options{controls_.pattern(),   controls_.extension(),
                                    controls_.zeros(),     controls_.replaceFrom(),
                                    controls_.replaceTo(), random_};
    BusyPointer busy(ui_);
    values_.read(patternSources(options.pattern), list_);
    const std::int32_t last = list_.lastIndex();
    const auto generate = [&](std::int32_t i, const GenerationState& from) {
        return newName(options, from, i, list_.SourceName(i).value_or(QString()),
                       values_.of(list_.rowAt(i)));
    };
    if (last >= 0) {
        // The first row settles the state: each later row starts from the
        // state it left and leaves it as it found it (a name once made, the
        // pattern or "S" stays). So the later rows depend on no row before
        // them and are made on workers, handed over in order. The random
        // modes stay on this thread, which draws their values in row order.
        GeneratedName first = generate(0, state);
        list_.DesChange(0, first.name);
        state = std::move(first.next);
        const NameMode mode = nameModeOf(options.pattern);
        const bool random = mode == NameMode::RandomLower || mode == NameMode::RandomUpper;
        const auto later = std::size_t(last);
        AheadReader<QByteArray> names(later,
                                      random || later < kRowsWorthThreads ? 0 : listingThreads(),
                                      [&](std::size_t k, QByteArray& name) {
                                          name = generate(std::int32_t(k + 1), state).name.toUtf8();
                                      });
        for (std::int32_t i = 1; i <= last; ++i)
            list_.DesChange(i, QByteArrayView(names.next()));
    }
    list_.ListRefresh();
}

void Generation::patternChosen() {
    if (controls_.pattern() == kSameItem)
        controls_.setPattern(QString());
    Generate();
}

void Generation::replaceClicked() {
    list_.ReplaceChange(controls_.replaceFrom(), controls_.replaceTo());
}
