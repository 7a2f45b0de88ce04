// Open and save of a document of 32,758 bytes (mixed Japanese and ASCII,
// 1,023 lines) through the document memo: the file read, checked and shown,
// and the text written beside the file, flushed and moved into its place.
// The file is in the temporary folder, on whatever disk holds it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>

#include "editor/talking/Zmemoc.h"
#include "platform/system/Cp932.h"
#include "platform/system/FilePath.h"

namespace {

constexpr std::size_t kDocumentBytes = 32758;

std::string Document()
{
    const std::string line = "abcdefghij" + platform::FromUtf8(u8"日本語のテキストです");
    std::string text;
    while (text.size() + line.size() + 2 <= kDocumentBytes)
        text += line + "\r\n";
    text.append(kDocumentBytes - text.size(), 'x');
    return text;
}

struct Files
{
    QTemporaryDir folder;
    platform::FilePath document =
        platform::FilePath::FromNative(folder.filePath("DOCUMENT.TXT").toStdString());
    Files() { std::ofstream(document.Native(), std::ios::binary) << Document(); }
};

void BM_Open32758Bytes(benchmark::State& state)
{
    Files files;
    ZMemo memo;
    for (auto _ : state)
        memo.LoadFromFile(files.document);
    if (memo.Text().size() != kDocumentBytes)
        state.SkipWithError("the document did not load whole");
}

void BM_Save32758Bytes(benchmark::State& state)
{
    Files files;
    ZMemo memo;
    memo.LoadFromFile(files.document);
    for (auto _ : state)
        memo.SaveToFile(files.document);
}

BENCHMARK(BM_Open32758Bytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save32758Bytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
