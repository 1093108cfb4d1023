#pragma once

#include "engine/objects/Component.h"

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// Runs work on the engine's worker pool and hands each result back on the main thread, in the
/// order they finished, at its next frame. A job that throws is reported (its failure callback,
/// or an error line) instead of taking the process down; results that arrive after the
/// requester is gone are dropped.
class ThreadedDataRequester : public engine::Component {
public:
    using Generate = std::function<std::any()>;
    using Deliver = std::function<void(std::any)>;
    using Failed = std::function<void(const std::string&)>;

    /// The requester of the running scene (the last one woken), while it lives.
    static ThreadedDataRequester* instance();
    /// Through the scene's requester; false (nothing run) when there is none.
    static bool RequestData(Generate generate, Deliver callback, Failed failed = {});

    void Request(Generate generate, Deliver callback, Failed failed = {});
    /// Results delivered so far and jobs not yet delivered.
    int pending() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct ThreadInfo {
        Deliver callback;
        Failed failed;
        std::any parameter;
        std::string error; ///< set when the job threw
    };
    struct Queue {
        mutable std::mutex mutex;
        std::vector<ThreadInfo> ready;
        int outstanding = 0;
    };
    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
    std::vector<ThreadInfo> m_delivering;
};
