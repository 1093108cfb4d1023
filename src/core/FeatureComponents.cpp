/*
 * On waking, these components destroy or deactivate their own object, two of them only when the
 * platform settings do not enable their feature.
 */
#include "core/FeatureComponents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

namespace {
bool featureOn(FeatureId feature) {
    const PlatformBuildSettings* settings = PlatformBuildSettings::Instance();
    // Absent settings count as feature off, so the object is removed or deactivated.
    return settings && settings->IsFeatureEnabled(feature);
}
} // namespace

void DestroyIfFeatureNotEnabled::Awake() {
    if (!featureOn(feature))
        engine().destroyImmediate(&gameObject());
}

void DisableIfFeatureNotEnabled::Awake() {
    if (!featureOn(feature))
        gameObject().setActive(false);
}

void DestroyIfNotDebugOrEditor::Awake() {
    if (nonImmediate)
        engine().destroy(&gameObject());
    else
        engine().destroyImmediate(&gameObject());
}
