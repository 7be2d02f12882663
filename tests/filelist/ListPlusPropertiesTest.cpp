/*
 * Checks which ListPlus settings reach a PropertyBag, which come back from one, and how colour,
 * border and font settings change what is drawn. The first tests work on a bare list: they set
 * values, write them out through saved() and compare keys and values, because a setting equal to
 * its load default leaves no key. The ListPlusLook tests use the shown list of the fixture and
 * read geometry, scroll range and pixels after a change. A signal spy tells which writes notify,
 * and it has to exist before the calls it counts.
 */
#include "ListPlusTestSupport.h"
#include "filelist/widgets/ListPlus1Definition.h"

#include <QSignalSpy>

namespace {

// The position matters as well as the name: the list stands for both the key order in a bag and
// the order of the change signals, and tests pick out entries 0, 1 and 4 by index.
const QStringList kSavedOrder{QStringLiteral("BackGroundColor"), QStringLiteral("ForeColor"),
                              QStringLiteral("MarkedNameColor"), QStringLiteral("Enabled"),
                              QStringLiteral("BorderType"),      QStringLiteral("FontItalic"),
                              QStringLiteral("FontName"),        QStringLiteral("FontSize"),
                              QStringLiteral("FontStrikethru"),  QStringLiteral("FontUnderline")};

PropertyBag saved(const ListPlus& list) {
    PropertyBag bag;
    list.writeProperties(bag);
    return bag;
}

} // namespace

// The starting colours differ from the ones an empty bag loads (0x8000000F and 0x80000012), so
// these two keys are written even though nothing was set.
TEST(ListPlusProperties, ANewInstanceIsWhiteOnBlack) {
    ListPlus list;
    EXPECT_EQ(saved(list).keys(), (QStringList{kSavedOrder[0], kSavedOrder[1]}));
    EXPECT_EQ(list.BackGroundColor(), 0x00FFFFFFu);
    EXPECT_EQ(list.ForeColor(), 0u);
    EXPECT_EQ(list.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(list.FontSize(), 9.0f);
}

TEST(ListPlusProperties, LoadingNothingGivesTheDefaultsAndSavesNothing) {
    ListPlus list;
    list.readProperties(PropertyBag{});
    EXPECT_EQ(list.BackGroundColor(), 0x8000000Fu);
    EXPECT_EQ(list.ForeColor(), 0x80000012u);
    EXPECT_EQ(list.MarkedNameColor(), 0x000000C0u);
    EXPECT_TRUE(list.Enabled());
    EXPECT_EQ(list.BorderType(), 0);
    EXPECT_TRUE(saved(list).isEmpty());
}

TEST(ListPlusProperties, SavesEveryChangedValueInItsOrderAndLoadsItBack) {
    ListPlus list;
    QSignalSpy changes(&list, &ListPlus::propertyChanged);
    // The setters run in the order of kSavedOrder, and every value differs from its default, so
    // one list can check both the signals and the keys.
    list.setBackGroundColor(0x00123456);
    list.setForeColor(0x000000FF);
    list.setMarkedNameColor(0x00FF00FF);
    list.setEnabled(false);
    list.setBorderType(1);
    list.setFontItalic(true);
    list.setFontName(QStringLiteral("Courier New"));
    list.setFontSize(12.5f);
    list.setFontStrikethru(true);
    list.setFontUnderline(true);
    QStringList names;
    for (const QList<QVariant>& change : changes)
        names << change.at(0).toString();
    EXPECT_EQ(names, kSavedOrder);
    const PropertyBag bag = saved(list);
    EXPECT_EQ(bag.keys(), kSavedOrder);

    ListPlus loaded;
    QSignalSpy loadChanges(&loaded, &ListPlus::propertyChanged);
    // Passing through text checks the written form too, not just the bag in memory.
    loaded.readProperties(*PropertyBag::fromText(bag.toText()));
    EXPECT_EQ(saved(loaded), bag);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.MarkedNameColor(), 0x00FF00FFu);
    EXPECT_EQ(loaded.FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(loaded.FontSize(), 12.5f);
    ASSERT_EQ(loadChanges.count(), 1) << "only the border goes through its write";
    EXPECT_EQ(loadChanges.at(0).at(0).toString(), QStringLiteral("BorderType"));
}

TEST(ListPlusProperties, AButtonFaceBackgroundIsNotStored) {
    ListPlus list;
    list.setBackGroundColor(0x8000000F);
    list.setForeColor(0x80000012);
    EXPECT_TRUE(saved(list).isEmpty());
}

TEST(ListPlusProperties, OnlyTheOwnEnabledSettingNotifies) {
    QWidget parent;
    ListPlus list(&parent);
    // In Qt, disabling a parent also disables its children without touching their own setting, so
    // those two calls must raise no signal here.
    QSignalSpy changes(&list, &ListPlus::propertyChanged);
    parent.setEnabled(false);
    parent.setEnabled(true);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(list.Enabled());
    list.setEnabled(false);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(saved(list).read(u"Enabled", true));
}

class ListPlusLook : public ListPlusFixture {};

TEST_F(ListPlusLook, TheMainWindowsDefinitionGivesASunkenWhiteList) {
    const PropertyBag definition = listPlus1Properties();
    EXPECT_EQ(definition.keys(), (QStringList{kSavedOrder[0], kSavedOrder[1], kSavedOrder[4]}));
    list.readProperties(definition);
    fill(3);
    EXPECT_EQ(list.BackGroundColor(), 0x80000005u);
    EXPECT_EQ(list.ForeColor(), 0u);
    EXPECT_EQ(list.BorderType(), 2);
    EXPECT_EQ(list.frameStyle(), QFrame::WinPanel | QFrame::Sunken);
    // Border 2 takes 2 pixels a side, leaving a surface of 776 x 296; the bar is placed inside
    // that surface, so its x is 776 - 25 = 751.
    EXPECT_EQ(list.surface()->geometry(), QRect(2, 2, kWidth - 4, kHeight - 4));
    EXPECT_EQ(list.sBar()->geometry(), QRect(kWidth - 4 - 25, 0, 25, kHeight - 4));
    EXPECT_EQ(pixel(700, kHeight - 10), list.palette().color(QPalette::Base));
    EXPECT_EQ(saved(list), definition);
    EXPECT_EQ(listPlus1ToolTip(), QStringLiteral("Double click to open file..."));
}

TEST_F(ListPlusLook, BorderTypesAndAnUnknownOne) {
    list.setBorderType(1);
    EXPECT_EQ(list.frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_EQ(list.sBar()->x(), kWidth - 2 - 25) << "the narrower surface was laid out again";
    // 3 has no frame of its own: the value is kept and saved, while the box frame of type 1 stays.
    list.setBorderType(3);
    EXPECT_EQ(list.BorderType(), 3);
    EXPECT_EQ(list.frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_EQ(saved(list).read(u"BorderType", qint16(0)), 3);
    list.setBorderType(0);
    EXPECT_EQ(list.frameStyle(), int(QFrame::NoFrame));
    EXPECT_EQ(list.surface()->geometry(), QRect(0, 0, kWidth, kHeight));
}

TEST_F(ListPlusLook, ALargerFontFitsFewerRowsButKeepsTheBand) {
    fill(100);
    const int fitBefore = list.sBar()->ValueLargeChange();
    const qint32 maxBefore = list.sBar()->ValueMax();
    const int heightBefore = list.RowHeight();
    list.setFontSize(12);
    EXPECT_GT(list.RowHeight(), heightBefore);
    EXPECT_LT(list.sBar()->ValueLargeChange(), fitBefore);
    EXPECT_GT(list.sBar()->ValueMax(), maxBefore);

    list.model().setCurrentPosition(0, true);
    list.REFscreen();
    const QImage image = picture();
    // Row 0 starts at y 18 and its band covers 15 pixels, so y 32 is still 250 grey and y 33 is
    // white, although the larger font has made the rows taller.
    EXPECT_EQ(QColor(image.pixel(740, 18 + 14)), QColor(250, 250, 250));
    EXPECT_EQ(QColor(image.pixel(740, 18 + 15)), QColor(255, 255, 255));
}

TEST_F(ListPlusLook, AnEmptyFontNameKeepsTheFaceButMeasuresAgain) {
    fill(3);
    const int height = list.RowHeight();
    // This bag raises the size from 9 to 14 without measuring, so RowHeight keeps its old value
    // until a font setter runs; the empty name below does that while Arial stays.
    PropertyBag bigger;
    bigger.write(u"FontSize", 14.0f, 9.0f);
    list.readProperties(bigger);
    EXPECT_EQ(list.RowHeight(), height) << "loading does not measure";
    QSignalSpy changes(&list, &ListPlus::propertyChanged);
    list.setFontName(QString());
    EXPECT_EQ(list.FontName(), QStringLiteral("Arial"));
    EXPECT_GT(list.RowHeight(), height);
    EXPECT_EQ(changes.count(), 1);
    list.setFontSize(0);
    EXPECT_EQ(list.FontSize(), 14.0f) << "no size of 0";
}

TEST_F(ListPlusLook, AHighlightedRowKeepsTheColourLeftBeforeIt) {
    // The drawing sets the surface's colour, so a highlighted first row
    // shows the colour written last, and ForeColor reads black afterwards.
    fill(3);
    list.model().setCurrentPosition(0, true); // drawn at once, in the old colour
    list.setForeColor(0x000000FF);
    list.REFscreen();
    const QImage image = picture();
    EXPECT_GT(ink(image, QRect(0, rowTop(0), left(1) - 10, 14), Ink::Red), 0);
    EXPECT_EQ(ink(image, QRect(0, rowTop(1) + 1, left(1) - 10, 13), Ink::Red), 0);
    EXPECT_EQ(list.ForeColor(), 0u);
}
