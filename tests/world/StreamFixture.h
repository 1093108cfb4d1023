/*
 * Provides a world streaming scene for tests and a recorder for the events sent when cells load or
 * unload. A test adds cells with chosen contents, moves the target, and runs frames until loading
 * has settled. The recorder turns the reports into short lines that can be compared as text. The
 * game manager and the event hub are static state, so both helpers undo their changes when
 * destroyed.
 */
#pragma once

#include "WorldFixture.h"

#include "world/WorldToCellLoad.h"

#include "core/Events.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"

#include <string>
#include <vector>

namespace worldtest {

/// A streamer over a square grid of 300-unit cells whose corner is the origin; each cell is
/// filled on demand.
struct StreamScene : WorldScene {
    WorldToCellLoad* loader = nullptr;
    engine::GameObject* target = nullptr;

    explicit StreamScene(int viewDistance = 900) {
        // The reset comes first so that the view distance is set on fresh state and nothing is
        // left over from an earlier test.
        MyGameManager::ResetForNewRun();
        MyGameManager::cameraDistance(viewDistance);
        engine::GameObject* o = harness->createObject("WorldLoader");
        loader = o->addComponent<WorldToCellLoad>();
        loader->WorldObject = harness->createObject("WorldObject");
        target = harness->createObject("Target");
        loader->TargetPoint = target;
        loader->worldPoint.vDelta = SerializableVector3(300, 0, 300);
        loader->worldPoint.cellCount = 30;
    }
    ~StreamScene() { MyGameManager::ResetForNewRun(); }

    /// A cell at grid coordinates (i, k) holding the given scenery, resources and creatures.
    WorldCell& cell(int i, int k, int rocks = 1, int palms = 0, int raptors = 0) {
        // All objects of a cell stand at its RealPos. Ids are built from cell and index: the third
        // palm of cell (2, 3) is 3000000 + 2000 + 30 + 2 = 3002032. They stay distinct while a
        // cell has at most 10 of a kind and k is below 100.
        WorldCellInfo info;
        info.CellPos = SerializableVector3(float(i), 0, float(k));
        info.RealPos = loader->worldPoint.GetPosition(glm::vec3(i, 0, k));
        for (int n = 0; n < rocks; ++n)
            info.staticObjectListTemplate.push_back({"Rock", info.RealPos, {0, 0, 0, 1}, {1, 1, 1}});
        for (int n = 0; n < palms; ++n)
            info.uniqueObjectListTemplate.push_back(
                {3000000 + i * 1000 + k * 10 + n, "Palm", info.RealPos, {0, 0, 0, 1}, {1, 1, 1}});
        for (int n = 0; n < raptors; ++n)
            info.animalObjectListTemplate.push_back(
                {9000001 + i * 1000 + k * 10 + n, "Raptor", info.RealPos, {0, 0, 0, 1}, {1, 1, 1}});
        loader->dictResourcesCell.push_back(loader->MakeCell(std::move(info)));
        return *loader->dictResourcesCell.back();
    }

    void moveTo(float x, float z) { target->transform().setPosition({x, 0, z}); }
    /// Frames until no load is queued.
    void settle() {
        // Both conditions are needed, as the queue can be empty while the last item is still
        // loading.
        harness.runUntil([&] { return loader->ItemToLoad.empty() && !loader->IsLoading; });
    }
};

/// Every cell report, as "+U 3" (3 unique objects loaded) or "-A 1" (1 creature about to go).
struct CellReports {
    std::vector<std::string> lines;
    // The listener is a static function without an object, so it finds the recorder through this
    // pointer. One recorder may live at a time; a second would take over the reports.
    static inline CellReports* s_current = nullptr;
    CellReports() {
        s_current = this;
        Events::instance().AddListener(&CellReports::on);
    }
    ~CellReports() {
        Events::instance().RemoveListener(&CellReports::on);
        s_current = nullptr;
    }
    static void on(const EventUpdateWorldCell& e) {
        if (!s_current) return;
        std::string line = e.isLoad ? "+" : "-";
        line += e.type == UniqueObjectType::Unique ? "U " : "A ";
        // A report without a list counts as 0 objects.
        line += std::to_string(e.listObj ? e.listObj->size() : 0);
        int hidden = 0;
        if (e.listObj)
            for (UniqueObject* u : *e.listObj)
                hidden += !u->gameObject().activeSelf();
        // Unload lines also say how many objects were already inactive when the report came, as in
        // "-A 1 hidden 0".
        if (!e.isLoad) line += " hidden " + std::to_string(hidden);
        s_current->lines.push_back(line);
    }
};

} // namespace worldtest
