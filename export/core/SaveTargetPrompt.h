#pragma once
// Asking the user where to save the listing and as which type. The save
// dialog implements it; tests answer from a script.
#include <QString>
#include <optional>

struct SaveTarget {
    QString fileName; // as chosen; a bare name already placed in the chosen directory
    QString type;     // "csv", "rtf" or "xls"
};

class SaveTargetPrompt {
public:
    virtual ~SaveTargetPrompt() = default;
    // Nothing when the user cancelled or left the name empty.
    virtual std::optional<SaveTarget> askSaveTarget() = 0;
};
