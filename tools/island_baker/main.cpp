// Bakes the islands into the build's asset folder: terrain, maps, scattered resources and
// creatures with their ids, the cell file and the scene description of each island.
#include "island_baker/IslandBake.h"

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    std::filesystem::path out, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--stamp"))
            stamp = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: island_baker --out <folder> [--stamp <file>]\n");
        return 2;
    }
    for (const IslandRecipe& recipe : {IslandZeroRecipe()}) {
        BakedIsland island;
        std::string error;
        if (!BakeIsland(recipe, island, error) || !WriteBakedIsland(island, out, error)) {
            std::fprintf(stderr, "island_baker: %s: %s\n", recipe.sceneName.c_str(), error.c_str());
            return 1;
        }
        for (const auto& l : island.log)
            std::printf("%s: %s\n", recipe.sceneName.c_str(), l.c_str());
    }
    if (!stamp.empty()) std::ofstream(stamp) << "baked\n";
    return 0;
}
