// The print dialog and the printer setup dialog: Qt's own, on the run's
// printer (Printer()), so that what either sets holds for the next print.
#pragma once

class QWidget;

namespace platform {

class TPrintDialog
{
public:
    // True when the user chose to print; the printer then holds the choice
    // (printer or file, copies, page range).
    bool Execute(QWidget* parent = nullptr);
};

class TPrinterSetupDialog
{
public:
    // The page and printer settings; true when the user pressed OK.
    bool Execute(QWidget* parent = nullptr);
};

}  // namespace platform
