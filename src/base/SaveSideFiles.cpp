/*
 * Builds the one shared set of writers on the first call.
 */
#include "base/SaveSideFiles.h"

SaveSideFiles& SaveSideFiles::Installed() {
    static SaveSideFiles files;
    return files;
}
