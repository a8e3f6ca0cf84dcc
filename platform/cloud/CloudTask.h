// The cloud client's asynchronous result: pending, then completed with a value, faulted with
// its inner errors, or cancelled. Continuations run on the main thread in a later frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MainThreadQueue.h"

// One inner error of a faulted task: a code (an HTTP status, 0 when no reply came, or a
// service's own code such as storage's -13010) and what went wrong.
struct CloudError {
    int code = 0;
    std::string message;
};

enum class CloudTaskStatus { Pending, Completed, Faulted, Cancelled };

template <class T>
class CloudTask {
public:
    // A pending task; completed through SetResult, SetError or SetCanceled.
    CloudTask() : state_(std::make_shared<State>()) {}

    static CloudTask FromResult(T value) {
        CloudTask task;
        task.SetResult(std::move(value));
        return task;
    }
    static CloudTask FromError(CloudError error) {
        CloudTask task;
        task.SetError(std::move(error));
        return task;
    }

    CloudTaskStatus Status() const { return state_->status; }
    // Ended, in any of the three ways.
    bool IsCompleted() const { return state_->status != CloudTaskStatus::Pending; }
    bool IsCompletedSuccessfully() const { return state_->status == CloudTaskStatus::Completed; }
    bool IsFaulted() const { return state_->status == CloudTaskStatus::Faulted; }
    bool IsCanceled() const { return state_->status == CloudTaskStatus::Cancelled; }
    // The value; throws unless the task completed successfully.
    const T& Result() const {
        if (!state_->result) throw std::logic_error("the cloud task has no result");
        return *state_->result;
    }
    const std::vector<CloudError>& InnerErrors() const { return state_->errors; }
    // The first inner error's code, 0 when there is none.
    int ErrorCode() const { return state_->errors.empty() ? 0 : state_->errors.front().code; }
    // The inner errors as one line, "" when there are none.
    std::string ExceptionText() const {
        std::string text;
        for (const auto& e : state_->errors)
            text += (text.empty() ? "" : "; ") + e.message + " (" + std::to_string(e.code) + ")";
        return text;
    }

    // Runs `then` on the main thread once the task has ended: at the start of the frame after
    // the one in which it ended, and never inside this call, even for an ended task.
    void ContinueWithOnMainThread(std::function<void(const CloudTask&)> then) const {
        if (!then) return;
        // The task is copied when it ends, not now: a copy kept in its own continuation list
        // would keep a task that never ends alive for ever.
        WhenDone([then = std::move(then)](const CloudTask& ended) {
            MainThreadQueue::Post([task = ended, then] { then(task); });
        });
    }

    // The client's own plumbing: runs `done` as soon as the task ends (at once when it has).
    void WhenDone(std::function<void(const CloudTask&)> done) const {
        if (IsCompleted()) {
            done(*this);
            return;
        }
        state_->continuations.push_back(std::move(done));
    }

    // Completion; only the first call counts.
    void SetResult(T value) {
        if (IsCompleted()) return;
        state_->result = std::move(value);
        Finish(CloudTaskStatus::Completed);
    }
    void SetError(CloudError error) {
        if (IsCompleted()) return;
        state_->errors.push_back(std::move(error));
        Finish(CloudTaskStatus::Faulted);
    }
    void SetCanceled() {
        if (IsCompleted()) return;
        Finish(CloudTaskStatus::Cancelled);
    }

private:
    struct State {
        CloudTaskStatus status = CloudTaskStatus::Pending;
        std::optional<T> result;
        std::vector<CloudError> errors;
        std::vector<std::function<void(const CloudTask&)>> continuations;
    };
    void Finish(CloudTaskStatus status) {
        state_->status = status;
        auto continuations = std::move(state_->continuations);
        state_->continuations.clear();
        for (auto& c : continuations) c(*this);
    }
    std::shared_ptr<State> state_;
};

// A task with no value.
using CloudVoidTask = CloudTask<std::monostate>;
