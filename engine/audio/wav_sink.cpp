#include "audio/wav_sink.h"

#include "files/files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace vclib {

namespace {

void PutLe(unsigned char* p, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The canonical 44-byte header of a mono 16-bit PCM file.
void Header(unsigned char (&h)[44], int sampleRate, uint32_t dataBytes)
{
    std::memcpy(h, "RIFF", 4);
    PutLe(h + 4, 36 + dataBytes, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    PutLe(h + 16, 16, 4);
    PutLe(h + 20, 1, 2);  // PCM
    PutLe(h + 22, 1, 2);  // mono
    PutLe(h + 24, static_cast<uint32_t>(sampleRate), 4);
    PutLe(h + 28, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLe(h + 32, 2, 2);
    PutLe(h + 34, 16, 2);
    std::memcpy(h + 36, "data", 4);
    PutLe(h + 40, dataBytes, 4);
}

// The number of a file named like 0042.wav, else 0.
int FileNumber(const char* name)
{
    const size_t length = std::strlen(name);
    if (length < 5 || std::strcmp(name + length - 4, ".wav") != 0)
        return 0;
    int number = 0;
    for (size_t i = 0; i + 4 < length; ++i) {
        if (name[i] < '0' || name[i] > '9' || number > 100000000)
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

bool WriteWavFile(const std::string& path, int sampleRate, std::span<const int16_t> samples)
{
    unsigned char header[44];
    Header(header, sampleRate, static_cast<uint32_t>(samples.size_bytes()));
    std::string content(reinterpret_cast<const char*>(header), sizeof header);
    content.append(reinterpret_cast<const char*>(samples.data()), samples.size_bytes());
    return WriteFileAtomically(path, content);
}

WavSink::WavSink(std::string directory)
    : directory_(std::move(directory))
{ }

WavSink::~WavSink()
{
    Close();
}

bool WavSink::Open(int sampleRate, std::string& error)
{
    sampleRate_ = sampleRate;
    // Creates the folder (the helper makes the parents of a file).
    const std::string probe = directory_ + "/.vclib";
    if (!WriteFileAtomically(probe, "")) {
        error = "cannot write WAV files to " + directory_;
        return false;
    }
    std::remove(probe.c_str());
    int highest = 0;
    if (DIR* dir = opendir(directory_.c_str())) {
        while (const dirent* entry = readdir(dir))
            highest = std::max(highest, FileNumber(entry->d_name));
        closedir(dir);
    }
    nextNumber_ = highest + 1;
    return true;
}

void WavSink::Begin(uint64_t)
{
    aborted_ = false;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.wav", nextNumber_++);
    file_ = std::fopen((directory_ + name).c_str(), "wb");
    dataBytes_ = 0;
    if (file_) {
        unsigned char header[44];
        Header(header, sampleRate_, 0);
        std::fwrite(header, 1, sizeof header, file_);
    }
}

bool WavSink::Write(std::span<const int16_t> samples)
{
    if (aborted_)
        return false;
    // Written through, as a device plays what it is given: whoever reads
    // the file sees the samples when the engine hands them over.
    if (file_) {
        dataBytes_ +=
            static_cast<uint32_t>(std::fwrite(samples.data(), 1, samples.size_bytes(), file_));
        std::fflush(file_);
    }
    return true;
}

void WavSink::FinishFile()
{
    if (!file_)
        return;
    unsigned char header[44];
    Header(header, sampleRate_, dataBytes_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, file_);
    std::fclose(file_);
    file_ = nullptr;
}

// A dropped utterance keeps what was synthesised before it stopped.
void WavSink::End(bool)
{
    FinishFile();
}

void WavSink::Abort()
{
    aborted_ = true;
}

void WavSink::Close()
{
    FinishFile();
}

}  // namespace vclib
