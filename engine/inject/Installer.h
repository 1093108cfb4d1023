#pragma once

namespace engine {

class Container;

/// Binds a group of services into a container (one per scene or feature).
class Installer {
public:
    virtual ~Installer() = default;
    virtual void installBindings(Container& container) = 0;
};

/// A component that receives its services from the scene's container before it wakes.
class Injectable {
public:
    virtual ~Injectable() = default;
    virtual void inject(Container& container) = 0;
};

} // namespace engine
