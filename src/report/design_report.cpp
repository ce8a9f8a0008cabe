// The design's and the road's reports made and written out: the pages
// worked out here, drawn by the PDF writer's module (loaded at the first
// report), then written so that no half-written file is ever left; and the
// date of the title block.
#include "design_report.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "atomic_file.h"
#include "design.h"
#include "design_report_layout.h"
#include "design_report_module.h"
#include "road_report.h"
#include "road_report_layout.h"

namespace {

struct ReportModule {
    DrawReportPdf* draw = nullptr;
    std::string failure;  // the loader's reason when draw is null
};

// The module's path: the first folder of the program's own library search
// path (its RUNPATH first) that holds it.  Searched here rather than left to
// dlopen, which searches the RUNPATH of its caller, and a sanitizer's
// interceptor of dlopen is a caller without one.
std::string modulePath()
{
    void* program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size;
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return kReportModuleFile;
    std::vector<char> buffer(size.dls_size);
    auto* paths = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *paths = size;
    if (dlinfo(program, RTLD_DI_SERINFO, paths) != 0)
        return kReportModuleFile;
    for (unsigned i = 0; i < paths->dls_cnt; ++i) {
        const std::string path = std::string(paths->dls_serpath[i].dls_name) + "/" + kReportModuleFile;
        if (access(path.c_str(), R_OK) == 0)
            return path;
    }
    return kReportModuleFile;
}

// The module is loaded once and stays for the life of the process.
const ReportModule& reportModule()
{
    static const ReportModule module = [] {
        ReportModule m;
        void* handle = dlopen(modulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            m.draw = reinterpret_cast<DrawReportPdf*>(dlsym(handle, kReportModuleEntry));
        if (!m.draw) {
            const char* why = dlerror();
            m.failure = why ? why : kReportModuleFile;
        }
        return m;
    }();
    return module;
}

// The moment SOURCE_DATE_EPOCH names, for a report that is the same byte
// for byte whenever it is made; empty when it is not set.
std::string fixedCreationTime()
{
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch)
        return {};
    const std::time_t t = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

namespace {

// The document drawn by the module; false with the reason.
bool drawDocument(ReportDocument& doc, std::string& pdf, std::string& error)
{
    const ReportModule& module = reportModule();
    if (!module.draw) {
        error = "PDF-kirjoitinta ei voitu ladata: " + module.failure;
        return false;
    }
    doc.created = fixedCreationTime();
    if (!module.draw(doc, sizeof doc, pdf)) {
        error = "PDF-sivua ei voitu piirtää (" + std::string(kReportModuleFile) + ")";
        return false;
    }
    return true;
}

bool writePdf(bool made, const std::string& pdf, const std::string& path, std::string& error)
{
    if (!made) {
        error = (path == "-" ? std::string("Vakiotuloste") : path) + ": " + error;
        return false;
    }
    return writeFileAtomically(path, pdf, error, Flush::RenameOnly);
}

}  // namespace

bool designReportPdf(const Design& d, const ReportSource& source, std::string& pdf, std::string& error)
{
    ReportDocument doc;
    doc.sections.push_back(reportPage(d, source));
    const TitleBlock& block = doc.sections.front().block();
    doc.pdfTitle = block.title + (block.name.empty() ? "" : " – " + block.name);
    return drawDocument(doc, pdf, error);
}

bool writeDesignReport(const Design& d, const ReportSource& source, const std::string& path,
                       std::string& error)
{
    std::string pdf;
    const bool made = designReportPdf(d, source, pdf, error);
    return writePdf(made, pdf, path, error);
}

bool roadReportPdf(const Road& road, const ReportSource& source, std::string& pdf, std::string& error)
{
    ReportDocument doc = roadReport(road, source);
    return drawDocument(doc, pdf, error);
}

bool writeRoadReport(const Road& road, const ReportSource& source, const std::string& path, std::string& error)
{
    std::string pdf;
    const bool made = roadReportPdf(road, source, pdf, error);
    return writePdf(made, pdf, path, error);
}

std::string reportDate()
{
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"))
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + "." + std::to_string(local.tm_mon + 1) + "." +
           std::to_string(local.tm_year + 1900);
}
