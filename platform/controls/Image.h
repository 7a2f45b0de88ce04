// TImage: a picture on a form. The picture is the program's icon unless one
// is set; Stretch scales it to the image's size.
#pragma once

#include <QLabel>
#include <QPixmap>

namespace platform {

class TImage : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)

public:
    explicit TImage(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool on) { setScaledContents(on); }

private:
    bool autoSize_ = false;
};

}  // namespace platform
