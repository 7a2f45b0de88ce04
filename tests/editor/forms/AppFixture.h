// The editor as the main block builds it: the application object, the frame
// and the read-all dialog, with the transcript engine found through the
// system directory. The frame is shown and active; the transcript starts
// empty after the greeting. TearDown destroys the forms as the end of the
// run does (settings written, goodbye, engine unloaded).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "editor/forms/Filerdlg.h"
#include "editor/forms/MDIEdit.h"
#include "editor/forms/MDIFrame.h"
#include "editor/forms/Zenbudlg.h"
#include "editor/speech/Speech.h"
#include "platform/forms/Application.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Scoped.h"
#include "tests/support/Transcript.h"

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShowTheEditor();
        if (HasFatalFailure())
            return;
        // The engine loads on a thread of its own: the greeting is said by now.
        speech::FinishLoadingSpeechEngine();
        transcript.clear();
    }

    // The forms that live for the whole run, the frame shown and active.
    void ShowTheEditor()
    {
        application = std::make_unique<platform::TApplication>();
        application->CreateForm(FrameForm);
        application->CreateForm(ZenbunDlg);
        application->CreateForm(FilerDialog);
        // The settings go to a file of the test's own, not beside the binary.
        FrameForm->IniFileName = platform::FilePath::FromNative(settingsPath());
        FrameForm->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FrameForm));
    }

    void TearDown() override
    {
        application->DestroyForms();
        application.reset();
        FrameForm = nullptr;
        ZenbunDlg = nullptr;
        FilerDialog = nullptr;
    }

    std::string settingsPath() const
    {
        return folder.filePath(QStringLiteral("winnozast.INI")).toStdString();
    }

    // The widget that takes the keys now: the focused one, else the active
    // window itself (a frame without documents).
    static QWidget* focused()
    {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget : QApplication::activeWindow();
    }

    // A key press as the user makes it, to the focused widget.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    TEditForm* newDocument()
    {
        FrameForm->NewChild();
        QApplication::processEvents();
        return qobject_cast<TEditForm*>(FrameForm->ActiveMDIChild());
    }

    QTemporaryDir folder;
    testsupport::Transcript transcript;
    std::unique_ptr<platform::TApplication> application;
};
