#pragma once
// The default printer's queue, reached through the print system's library,
// so that a refused or failed job is seen (Qt's own hand-over drops that).
#include "export/widgets/PrintQueue.h"

#include <memory>

struct cups_dest_s;

class CupsQueue final : public PrintQueue {
public:
    // Looks the default printer up once; without one nothing can be printed.
    CupsQueue();
    ~CupsQueue() override;

    std::optional<QPageLayout> pageLayout() const override;
    bool submit(const QString& pdfFile, const QString& title) override;

private:
    struct FreeDest {
        void operator()(cups_dest_s* dest) const;
    };
    std::unique_ptr<cups_dest_s, FreeDest> dest_;
};
