#include "platform/forms/FontDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdint>
#include <limits>

#include "platform/forms/Activation.h"
#include "platform/forms/PlatformHooks.h"
#include "platform/system/Cp932.h"

namespace platform {

const NamedTColor kFontDialogColors[16] = {
    {"黒", clBlack},  {"茶", clMaroon},    {"緑", clGreen},  {"オリーブ", clOlive},
    {"紺", clNavy},   {"紫", clPurple},    {"青緑", clTeal}, {"灰色", clGray},
    {"銀", clSilver}, {"赤", clRed},       {"黄緑", clLime}, {"黄", clYellow},
    {"青", clBlue},   {"赤紫", clFuchsia}, {"水色", clAqua}, {"白", clWhite},
};

namespace {

QCheckBox* AddCheck(QVBoxLayout* layout, const char* objectName, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QLatin1String(objectName));
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

}  // namespace

bool TFontDialog::Execute(QWidget* parent)
{
    EnsurePlatformHooks();  // the dialog talks
    QPointer<QWidget> previous = QApplication::activeWindow();
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setWindowTitle(QString::fromUtf8("フォント"));

    auto* face = new QComboBox;
    face->setObjectName(QStringLiteral("Face"));
    face->setEditable(true);
    face->addItems(QFontDatabase::families());
    const QString currentFace = FromCp932(font_.Name());
    if (face->findText(currentFace) < 0)
        face->insertItem(0, currentFace);
    face->setCurrentText(currentFace);

    auto* size = new QSpinBox;
    size->setObjectName(QStringLiteral("Size"));
    // No upper limit of its own: any size a document font holds (16 bits)
    // comes back unchanged when the user just presses OK.
    size->setRange(1, std::numeric_limits<std::int16_t>::max());
    size->setValue(font_.Size());

    auto* color = new QComboBox;
    color->setObjectName(QStringLiteral("Color"));
    for (const NamedTColor& named : kFontDialogColors)
        color->addItem(QString::fromUtf8(named.name), QVariant(named.color));
    int colorIndex = color->findData(QVariant(font_.Color()));
    if (colorIndex < 0) {
        color->addItem(QString::number(font_.Color()), QVariant(font_.Color()));
        colorIndex = color->count() - 1;
    }
    color->setCurrentIndex(colorIndex);

    auto* form = new QFormLayout;
    auto addRow = [&](const char* label, QWidget* field) {
        auto* text = new QLabel(QString::fromUtf8(label));
        text->setBuddy(field);
        form->addRow(text, field);
    };
    addRow("フォント名(&F)", face);
    addRow("サイズ(&S)", size);
    addRow("色(&C)", color);

    auto* styles = new QVBoxLayout;
    const TFontStyles style = font_.Style();
    QCheckBox* bold = AddCheck(styles, "Bold", QString::fromUtf8("太字(&B)"), style & fsBold);
    QCheckBox* italic = AddCheck(styles, "Italic", QString::fromUtf8("斜体(&I)"), style & fsItalic);
    QCheckBox* underline =
        AddCheck(styles, "Underline", QString::fromUtf8("下線(&U)"), style & fsUnderline);
    QCheckBox* strikeOut =
        AddCheck(styles, "StrikeOut", QString::fromUtf8("取り消し線(&K)"), style & fsStrikeOut);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addLayout(styles);
    layout->addWidget(buttons);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted) {
        font_.SetName(ToCp932(face->currentText()));
        font_.SetSize(size->value());
        font_.SetColor(color->currentData().value<TColor>());
        auto ifChecked = [](const QCheckBox* box, TFontStyle style) {
            return box->isChecked() ? TFontStyles(style) : TFontStyles(0);
        };
        font_.SetStyle(ifChecked(bold, fsBold) | ifChecked(italic, fsItalic)
                       | ifChecked(underline, fsUnderline) | ifChecked(strikeOut, fsStrikeOut));
    }
    if (previous)
        ReactivateWindow(previous);
    return accepted;
}

}  // namespace platform
