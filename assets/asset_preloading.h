// Making assets in the background while the program shows something else (the loading
// screen): helper threads run the generators, which are pure functions of their name, and
// the catalogue takes in what they made on its own thread, once a frame, so that the
// catalogue itself stays single-threaded. The pieces are the same as a lookup would make,
// bit for bit; only when they are made changes.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_types.h"

namespace chessroom::assets {

class AssetCatalog;

class AssetPreloading {
  public:
    struct Names {
        std::vector<std::string> meshes, images, clips;
    };

    // Starts making the named assets that `catalog` has not made yet (each name once; names
    // it does not know are left to the usual lookup) on up to `helperThreads` threads. With
    // none, or where no thread can be started, takeIn() makes them itself.
    AssetPreloading(AssetCatalog& catalog, const Names& names, unsigned helperThreads);
    // Helpers finish the piece in hand and stop; what was not taken in is dropped.
    ~AssetPreloading();
    AssetPreloading(const AssetPreloading&) = delete;
    AssetPreloading& operator=(const AssetPreloading&) = delete;

    // Catalogue's thread, once a frame: takes in every piece made so far. Where no helper
    // runs, first makes pieces here until `budget` has passed (at least one when any is left).
    void takeIn(std::chrono::duration<double> budget);
    std::size_t total() const { return pieces_.size(); }
    std::size_t takenIn() const { return takenIn_; }
    bool finished() const { return takenIn_ >= pieces_.size(); }
    unsigned helpersRunning() const { return static_cast<unsigned>(helpers_.size()); }

    // Helper threads worth starting on `processors` usable processors: all but the one the
    // frames run on, at most kMaxHelpers.
    static unsigned helpersFor(unsigned processors);
    static constexpr unsigned kMaxHelpers = 8;

  private:
    struct Piece;
    void makeNext();  // claims the next piece not claimed yet and makes it (any thread)
    void helperLoop();
    void adopt(Piece& piece);

    AssetCatalog& catalog_;
    std::vector<std::unique_ptr<Piece>> pieces_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stop_{false};
    std::vector<std::thread> helpers_;
    std::size_t takenIn_ = 0;
};

// Processors this process may run on (taskset and cgroups narrow it), at least 1.
unsigned usableProcessors();

}  // namespace chessroom::assets
