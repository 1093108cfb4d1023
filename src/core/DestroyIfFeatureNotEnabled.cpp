/*
 * Tests the feature once, in Awake, so a later change of the table does not matter.
 */
#include "core/DestroyIfFeatureNotEnabled.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

void DestroyIfFeatureNotEnabled::Awake() {
    const PlatformBuildSettings* settings = PlatformBuildSettings::Instance();
    if (!settings || !settings->IsFeatureEnabled(feature)) engine().destroyImmediate(&gameObject());
}
