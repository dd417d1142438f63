// Two groups of controls side by side while the width allows, the second under the first otherwise, so that a
// window fits a small or scaled screen.
#pragma once

#include <QBoxLayout>
#include <QWidget>

namespace pelkin {

class WrappingRow final : public QWidget {
public:
    WrappingRow(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    // As narrow as the wider group: below the width of both, the groups stack.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int SideBySideWidth() const;

    QWidget* First;
    QWidget* Second;
    QBoxLayout* Groups;
};

} // namespace pelkin
