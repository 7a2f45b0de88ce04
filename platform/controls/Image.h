// TImage: a picture on a form, the program's icon; Stretch scales it to the
// image's size.
#pragma once

#include <QLabel>

namespace platform {

class TImage : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)

public:
    explicit TImage(QWidget* parent = nullptr);

    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool on) { setScaledContents(on); }
};

}  // namespace platform
