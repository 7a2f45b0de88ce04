#include "tests/support/ModalAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace testsupport {
namespace {

QString WithoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

std::string TextOf(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        return box->text().toStdString();
    QStringList texts;
    for (QLabel* label : modal->findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    return texts.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

ModalAnswers::ModalAnswers(std::vector<QString> buttons)
    : pending_(buttons.begin(), buttons.end())
    , lastAnswered_(QApplication::activeModalWidget())
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::poll);
    if (!pending_.empty())
        timer_.start();
}

ModalAnswers::~ModalAnswers() = default;

void ModalAnswers::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || pending_.empty())
        return;
    // Answered once it has the keyboard, as the user would: a box says its
    // focused button as it takes the keys.
    if (QApplication::activeWindow() != modal)
        return;
    // A box just answered may still be closing; the dialog that was open
    // when these answers were made (the one whose command opens the boxes)
    // is not one of them.
    if (lastAnswered_ == modal)
        return;
    const QString wanted = pending_.front();
    for (QPushButton* button : modal->findChildren<QPushButton*>()) {
        if (!button->isVisible() || WithoutMnemonics(button->text()) != wanted)
            continue;
        seen_.push_back({modal->windowTitle().toStdString(), TextOf(modal), wanted.toStdString(),
                         modal->metaObject()->className()});
        pending_.pop_front();
        lastAnswered_ = modal;
        if (pending_.empty())
            timer_.stop();
        button->click();
        return;
    }
}

bool ModalAnswers::waitAllAnswered(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!allAnswered() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return allAnswered();
}

OnNextModal::OnNextModal(std::function<void(QWidget*)> action)
    : action_(std::move(action))
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal || ran_)
            return;
        ran_ = true;
        timer_.stop();
        action_(modal);
    });
    timer_.start();
}

ModalAnswer::ModalAnswer(const QString& button)
    : answers_({button})
{ }

}  // namespace testsupport
