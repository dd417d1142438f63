// The About box: a borderless picture window with rounded corners, moved by dragging and closed by a click.
#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;

namespace pelkin {

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* ImageBackground;
    QLabel* LabelName;
    QLabel* LabelBuiltWith;
    // Moved since the last press of the left button.
    bool Dragged = false;
    // Where the pointer was, within the pressed control, at that press.
    QPoint Grab;
};

} // namespace pelkin
