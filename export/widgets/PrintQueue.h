#pragma once
// Where a finished printout goes: the print system's queue of the default
// printer, or in tests a stand-in that keeps the document or refuses it.
#include <QPageLayout>
#include <QString>
#include <optional>

class PrintQueue {
public:
    virtual ~PrintQueue() = default;
    // The printer's page; none when there is no printer to print on.
    virtual std::optional<QPageLayout> pageLayout() const = 0;
    // Hands a PDF document over. False when the print system refuses the job
    // or, asked at once, reports it failed or its printer stopped.
    virtual bool submit(const QString& pdfFile, const QString& title) = 0;
};
