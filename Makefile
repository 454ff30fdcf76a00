# Chess Room: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages they need first (scripts/install-deps, idempotent).

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
# CI turns warnings into errors; a local build only shows them.
WERROR := $(if $(CI),ON,OFF)

.PHONY: deps run build test bench perf clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DCHESSROOM_WERROR=$(WERROR)
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/app/chessroom $(ARGS)

# The tests run in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHESSROOM_SANITIZE=ON \
	      -DCHESSROOM_WERROR=$(WERROR)
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# Benchmarks run in the optimised build; see docs/PERFORMANCE.md for recorded figures.
bench: build
	@for b in $(RELEASE_DIR)/bench/*/*_bench; do echo "== $$b"; $$b || exit 1; done

# The game's frame and start-up figures per state (menu, camera flight, settled board, computer
# turn, pause) on all cores and on two (tools/perfcheck/perfcheck; docs/PERFORMANCE.md).
perf: build
	tools/perfcheck/perfcheck
	tools/perfcheck/perfcheck --cores 0,1

# Fuzzes the PGN and FEN readers and the PGN writer (clang, libFuzzer, ASan+UBSan) for
# FUZZ_SECONDS; not part of `build` or `test`. New inputs collect in build/fuzz/corpus.
FUZZ_SECONDS ?= 300
.PHONY: fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S fuzz -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build/fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus
	build/fuzz/pgn_fen_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	      -dict=fuzz/pgn.dict build/fuzz/corpus fuzz/seeds

clean:
	rm -rf build
