// The braille display, through a BrlAPI server (BRLAPI_HOST and BRLAPI_AUTH,
// or the library's defaults). A thread of its own connects, shows the cells
// it was last given and takes the display's keys; while no server answers
// it tries again every few seconds, and it never says or shows anything
// about that: a user without a display notices nothing.
#pragma once

#include "editor/braille/BrailleTable.h"

#include <QObject>

#include <condition_variable>
#include <memory>

namespace speech {

class BrailleDisplay : public QObject
{
    Q_OBJECT

public:
    explicit BrailleDisplay(QObject* parent = nullptr);
    // Stops the thread and closes the connection.
    ~BrailleDisplay() override;

    // Shows cells from the display's first cell; the rest of the display
    // is blank, and what does not fit is not shown.
    void Show(const BrailleCells& cells);

    static constexpr int kRetrySeconds = 3;

signals:
    // On the thread that made the display. width is its number of cells.
    void Connected(int width);
    void Disconnected();
    // A routing key, the first cell being 0.
    void Routed(int cell);
    void PannedLeft();
    void PannedRight();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace speech
