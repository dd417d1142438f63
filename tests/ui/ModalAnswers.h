// Answers the modal windows that a test's action opens, in the order expected. A fresh single-shot timer polls
// for the modal window in front; the next poll is armed before each answer, since the answer may open a nested
// modal window that blocks in its own exec(). When a window does not come in time, the test fails and every modal
// window from then on is rejected.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace pelkin {

class ModalAnswers {
public:
    using Answer = std::function<void(QWidget*)>;

    ~ModalAnswers() { stopped_ = true; }

    // A message box whose text is text, answered with the button button.
    ModalAnswers& Message(const QString& text, QMessageBox::StandardButton button)
    {
        return Window(text, [button](QWidget* window) {
            auto* box = static_cast<QMessageBox*>(window);
            box->button(button)->click();
        });
    }

    // Any modal window whose message text or, for other windows, title is key.
    ModalAnswers& Window(const QString& key, Answer answer)
    {
        expected_.push_back({key, std::move(answer)});
        return *this;
    }

    // Starts polling; call before the action that opens the first window.
    void Start()
    {
        clock_.start();
        Arm();
    }

    bool Done() const { return !failed_ && expected_.empty(); }
    // What was in front and did not match, for the failure message.
    const QStringList& Unexpected() const { return unexpected_; }

private:
    struct Expected {
        QString Key;
        Answer Act;
    };

    static QString KeyOf(QWidget* window)
    {
        if (auto* box = qobject_cast<QMessageBox*>(window))
            return box->text();
        return window->windowTitle();
    }

    void Arm()
    {
        if (!stopped_ && (failed_ || !expected_.empty()))
            QTimer::singleShot(20, [this] { Poll(); });
    }

    void Poll()
    {
        if (stopped_)
            return;
        QWidget* front = QApplication::activeModalWidget();
        if (failed_) { // Whatever comes now is rejected, so that the test fails instead of hanging.
            if (auto* dialog = qobject_cast<QDialog*>(front))
                dialog->reject();
            return Arm();
        }
        if (front != nullptr && front != answered_) {
            if (KeyOf(front) == expected_.front().Key) {
                Expected next = std::move(expected_.front());
                expected_.pop_front();
                answered_ = front;
                // A window that is shown again later (the program keeps its windows) is answered again then.
                if (auto* dialog = qobject_cast<QDialog*>(front))
                    QObject::connect(
                        dialog, &QDialog::finished, dialog, [this] { answered_ = nullptr; }, Qt::SingleShotConnection);
                Arm(); // Before answering: the answer may block in a nested exec().
                next.Act(front);
                return;
            }
            if (!unexpected_.contains(KeyOf(front)))
                unexpected_ << KeyOf(front);
        }
        if (clock_.elapsed() > 5000)
            failed_ = true;
        Arm();
    }

    std::deque<Expected> expected_;
    QPointer<QWidget> answered_;
    QStringList unexpected_;
    QElapsedTimer clock_;
    bool stopped_ = false;
    bool failed_ = false;
};

} // namespace pelkin
