// The editor as the main block builds it, started in a folder tree of the
// test's own, so that the shared file dialog opens there:
//   tree/  memo.txt  MEMO2.TXT  notes.doc  readme  .hidden.txt  日本語.txt  한국.txt
//          beta/a.txt   empty/   locked/ (mode 0700)
#pragma once

#include <QTimer>
#include <filesystem>
#include <functional>

#include "tests/editor/forms/AppFixture.h"

class FilerTest : public AppTest
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        tree = fs::path(treeFolder.path().toStdString()) / "tree";
        fs::create_directories(tree / "beta");
        fs::create_directories(tree / "empty");
        fs::create_directories(tree / "locked");
        fs::permissions(tree / "locked", fs::perms::owner_all);
        for (const char* name :
             {"memo.txt", "MEMO2.TXT", "notes.doc", "readme", ".hidden.txt", "beta/a.txt"})
            testsupport::WriteFileBytes((tree / name).string(), "x");
        for (const char8_t* name : {u8"日本語.txt", u8"한국.txt"})
            testsupport::WriteFileBytes((tree / name).string(), "x");
        here = std::make_unique<testsupport::ScopedCurrentDirectory>(tree.string());
        AppTest::SetUp();
    }

    void TearDown() override
    {
        AppTest::TearDown();
        here.reset();
    }

    // Runs Execute and `inside` once the dialog has the keyboard; a dialog
    // still open afterwards is cancelled (and `stillOpen` says so).
    bool execute(TFilerDialog* dialog, std::function<void()> inside)
    {
        bool ran = false;
        stillOpen = false;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* focus = QApplication::focusWidget();
            if (ran || !dialog->isVisible() || !focus || focus->window() != dialog)
                return;
            ran = true;
            poll.stop();
            inside();
            stillOpen = dialog->ModalResult() == 0;
            if (stillOpen)
                dialog->DoCancel();
        });
        poll.start();
        const bool result = dialog->Execute();
        EXPECT_TRUE(ran) << "the dialog came up";
        EXPECT_FALSE(dialog->isVisible());
        return result;
    }

    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    static void type(const char* latin1)
    {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(latin1));
    }

    std::string treeText() const { return tree.string(); }

    QTemporaryDir treeFolder;
    std::filesystem::path tree;
    std::unique_ptr<testsupport::ScopedCurrentDirectory> here;
    bool stillOpen = false;
};
