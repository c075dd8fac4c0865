// Takes the error box's place in the window tests and keeps what it would have shown.
#pragma once

#include "app/error_box.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quorvel::test_kit {

class ErrorBoxRecorder {
public:
    struct Shown {
        QString Title;
        QString Message;
    };
    using Action = std::function<void()>;

    // whileShown runs where the box would wait for the user.
    explicit ErrorBoxRecorder(Action whileShown = {}) {
        FPrevious = SetErrorBoxForTesting([this, whileShown](const QString& title, const QString& message) {
            FShown.push_back({title, message});
            if (whileShown)
                whileShown();
        });
    }
    ~ErrorBoxRecorder() { SetErrorBoxForTesting(std::move(FPrevious)); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    const std::vector<Shown>& All() const { return FShown; }
    QStringList Messages() const {
        QStringList messages;
        for (const Shown& shown : FShown)
            messages << shown.Message;
        return messages;
    }

private:
    ErrorBoxFunction FPrevious;
    std::vector<Shown> FShown;
};

} // namespace quorvel::test_kit
