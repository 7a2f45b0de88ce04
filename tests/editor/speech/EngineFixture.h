// A test of the engine binding: a fresh transcript, an empty current
// directory and empty Windows and system directories (in a folder named
// "café"), into which a test
// copies the engine it wants; the engine is unloaded and voice switched off
// afterwards.
#pragma once

#include "editor/speech/Speech.h"
#include "platform/system/Cp932.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Scoped.h"
#include "tests/support/Transcript.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // Inside a folder whose name code page 932 cannot hold: the engine
        // is found by the directories' real bytes.
        base_ = folder_.path().toStdString() + "/caf\xC3\xA9";
        for (const char* dir : {"/current", "/windows", "/system"})
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base_ + dir)));
        windowsEnv_ = std::make_unique<testsupport::ScopedEnv>("WINNOZAST_WINDIR", windowsDir());
        systemEnv_ = std::make_unique<testsupport::ScopedEnv>("WINNOZAST_SYSDIR", systemDir());
        currentDirectory_ = std::make_unique<testsupport::ScopedCurrentDirectory>(currentDir());
    }

    void TearDown() override
    {
        speech::UnloadSpeechEngine();
        speech::SetVoiceEnabled(false);
    }

    std::string currentDir() const { return base_ + "/current"; }
    std::string windowsDir() const { return base_ + "/windows"; }
    std::string systemDir() const { return base_ + "/system"; }

    static void Install(const std::string& engine, const std::string& dir)
    {
        QString target = QString::fromStdString(dir + "/vclib.dll");
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(engine), target)) << engine << " -> " << dir;
    }

    // Loads with voice on, as the frame does.
    bool LoadAndSwitchOn()
    {
        bool loaded = speech::LoadSpeechEngine();
        speech::SetVoiceEnabled(true);
        return loaded;
    }

    testsupport::Transcript transcript_;  // first: sets the record file before any load

private:
    QTemporaryDir folder_;
    std::string base_;
    std::unique_ptr<testsupport::ScopedEnv> windowsEnv_, systemEnv_;
    std::unique_ptr<testsupport::ScopedCurrentDirectory> currentDirectory_;
};
