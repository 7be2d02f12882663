#include "export/widgets/CupsQueue.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace {
// Qt names an instance of a printer after a slash.
QString qtPrinterName(const cups_dest_t& dest) {
    QString name = QString::fromLocal8Bit(dest.name);
    if (dest.instance)
        name += QLatin1Char('/') + QString::fromLocal8Bit(dest.instance);
    return name;
}

// Stopped, cancelled or aborted: nothing of it prints unless someone acts.
bool jobFailed(int id) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
    const bool failed = state && ippGetInteger(state, 0) >= IPP_JSTATE_STOPPED;
    ippDelete(response);
    return failed;
}

// A stopped printer keeps every job waiting; the print system stops one
// whose last job failed.
bool printerStopped(const char* name) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr);
    if (!dest)
        return true;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, dest);
    return stopped;
}
} // namespace

void CupsQueue::FreeDest::operator()(cups_dest_s* dest) const {
    cupsFreeDests(1, dest);
}

CupsQueue::CupsQueue() : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) {}

CupsQueue::~CupsQueue() = default;

std::optional<QPageLayout> CupsQueue::pageLayout() const {
    if (!dest_)
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(qtPrinterName(*dest_));
    if (info.isNull())
        return std::nullopt;
    return QPrinter(info, QPrinter::HighResolution).pageLayout();
}

bool CupsQueue::submit(const QString& pdfFile, const QString& title) {
    if (!dest_)
        return false;
    // The printer's and the user's defaults go with the job, as lp sends them.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, dest_->name, QFile::encodeName(pdfFile),
                                   title.toUtf8(), dest_->num_options, dest_->options);
    return job != 0 && !jobFailed(job) && !printerStopped(dest_->name);
}
