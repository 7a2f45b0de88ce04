// The editor's memory: the resident size of the process with the frame
// shown, and with ten documents of 32 KB each open (a document window per
// document, its memo holding 32,000 bytes of mixed Japanese and ASCII in
// 1,000 lines), beside ten bare QPlainTextEdit windows holding the same
// text. One iteration: the figures are the counters, in megabytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <vector>

#include "editor/PlatformSetup.h"
#include "editor/forms/Filerdlg.h"
#include "editor/forms/MDIEdit.h"
#include "editor/forms/MDIFrame.h"
#include "editor/forms/Zenbudlg.h"
#include "platform/forms/Application.h"
#include "platform/system/Cp932.h"

namespace {

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string Document()
{
    const std::string line = "abcdefghij" + platform::FromUtf8(u8"日本語のテキストです");
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += line + "\r\n";
    return text;
}

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void BM_TenDocumentsOf32KB(benchmark::State& state)
{
    const std::string text = Document();
    for (auto _ : state) {
        platform::TApplication application;
        application.CreateForm(FrameForm);
        application.CreateForm(ZenbunDlg);
        application.CreateForm(FilerDialog);
        // The settings written at the end go to a folder of the run's own.
        QTemporaryDir settings;
        FrameForm->IniFileName =
            platform::FilePath::FromNative(settings.filePath("winnozast.INI").toStdString());
        FrameForm->Show();
        if (!QTest::qWaitForWindowActive(FrameForm))
            return state.SkipWithError("the frame was not shown");
        Settle();
        const double frame = ResidentMegabytes();
        for (int i = 0; i < 10; ++i) {
            FrameForm->NewChild();
            Settle();
            auto* document = qobject_cast<TEditForm*>(FrameForm->ActiveMDIChild());
            document->Memo1->SetText(text);
            Settle();
        }
        const double documents = ResidentMegabytes();

        std::vector<std::unique_ptr<QPlainTextEdit>> bare;
        const QString unicode = platform::FromCp932(text);
        for (int i = 0; i < 10; ++i) {
            bare.push_back(std::make_unique<QPlainTextEdit>());
            bare.back()->setPlainText(unicode);
            bare.back()->show();
            Settle();
        }
        const double bareDocuments = ResidentMegabytes();

        state.counters["frame_MB"] = frame;
        state.counters["ten_documents_MB"] = documents;
        state.counters["per_document_MB"] = (documents - frame) / 10;
        state.counters["bare_per_document_MB"] = (bareDocuments - documents) / 10;
        bare.clear();
        application.DestroyForms();
        FrameForm = nullptr;
        ZenbunDlg = nullptr;
        FilerDialog = nullptr;
    }
}

BENCHMARK(BM_TenDocumentsOf32KB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VCLIB_RECORD", "/dev/null", 1);
    setenv("WINNOZAST_SYSDIR", WZ_TRANSCRIPT_ENGINE_DIR, 1);
    QApplication app(argc, argv);
    SetUpPlatform();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
