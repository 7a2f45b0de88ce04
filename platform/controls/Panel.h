// TPanel: a raised or lowered box that holds other controls. BevelOuter is
// the panel's edge, BevelInner a second edge inside it.
#pragma once

#include <QFrame>
#include <QString>

namespace platform {

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString BevelInner READ BevelInnerText WRITE SetBevelInnerText)
    Q_PROPERTY(QString BevelOuter READ BevelOuterText WRITE SetBevelOuterText)

public:
    explicit TPanel(QWidget* parent = nullptr);

    TPanelBevel BevelInner() const { return inner_; }
    TPanelBevel BevelOuter() const { return outer_; }
    QString BevelInnerText() const;
    void SetBevelInnerText(const QString& bevel);
    QString BevelOuterText() const;
    void SetBevelOuterText(const QString& bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPanelBevel inner_ = bvNone;
    TPanelBevel outer_ = bvRaised;
};

}  // namespace platform
