#pragma once
// The runner's default job at this stage: one phone puts every catalogue car in
// menu mode, lets it start from the phone's store, and prints what it loaded.

#include <filesystem>
#include <ostream>

namespace app {

struct CatalogueRunOptions {
    std::filesystem::path dataDir = "./garagem-data";
    std::filesystem::path contentDir;
};

// Returns the exit status; content or store problems are reported on `err`.
int RunCatalogue(const CatalogueRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
