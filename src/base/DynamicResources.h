#pragma once

class UniqueObject;

/// What an object placed at run time asks of the resource manager: a run-time id and being
/// tracked by the resource spawn controller. The resource manager installs itself; until then
/// ids are still handed out by the same rule (999000 + k, k from 0) by a counter that restarts
/// with each install.
class DynamicResources {
public:
    static constexpr int kFirstId = 999000;

    virtual ~DynamicResources() = default;
    /// The object's run-time id; the next one each call.
    virtual int RegisterDynamicResource(UniqueObject& object);

    static DynamicResources& Current();
    /// Installs the manager (not owned); none goes back to the bare counter, restarted.
    static void Install(DynamicResources* manager);

private:
    int m_next = 0;
};
