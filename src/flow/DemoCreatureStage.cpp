/*
 * Keeps a stage pointer that is never null: installing none restores the default, whose answers do
 * nothing.
 */
#include "flow/DemoCreatureStage.h"

namespace {
DemoCreatureStage g_none;
DemoCreatureStage* g_stage = &g_none;
} // namespace

DemoCreatureStage& DemoCreatureStage::Current() {
    return *g_stage;
}

void DemoCreatureStage::Install(DemoCreatureStage* stage) {
    g_stage = stage ? stage : &g_none;
}
