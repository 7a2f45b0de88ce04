// The bar and the menus of a form as the keyboard uses them: a menu bar that
// can show a title highlighted with no menu open (the bar selected by F10 or
// Alt), and a style for menus that lets the arrows highlight a disabled
// item, as Windows menus do.
#pragma once

#include <QMenuBar>
#include <QPointer>

class QStyle;

namespace platform {

class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget* parent = nullptr);
    // The title shown highlighted while no menu is open; nullptr for none.
    void SetHighlighted(QAction* title);
    QAction* Highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QAction> highlighted_;
};

// One style for every menu of the program's bars, owned by the application.
QStyle* MenuStyle();

}  // namespace platform
