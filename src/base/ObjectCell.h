#pragma once

class UniqueObject;

/// The streamed cell that loaded a unique object, as the object itself reaches it.
class ObjectCell {
public:
    /// An object of the cell took a run-time id: the cell keeps it with its run-time objects.
    virtual void InsertDynamicUnique(UniqueObject* obj) = 0;

protected:
    ~ObjectCell() = default;
};
