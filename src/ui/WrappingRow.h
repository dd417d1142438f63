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
    // The least width at which the groups stand side by side.
    int SideBySideWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* First;
    QWidget* Second;
    QBoxLayout* Groups;
};

} // namespace pelkin
