# Chess Room: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install the Debian packages they need first (scripts/install-deps, idempotent).

JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
# The test build always turns warnings into errors, as CI does; a local release build only
# shows them.
WERROR := $(if $(CI),ON,OFF)
TEST_WERROR := ON

.PHONY: deps run build test bench perf clean web serve-web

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
	      -DCHESSROOM_WERROR=$(TEST_WERROR)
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

# Runs every fuzz target (clang, libFuzzer, ASan+UBSan) for FUZZ_SECONDS each, one after the
# other; not part of `build` or `test`. The fuzz targets are part of the main CMake graph
# (CHESSROOM_FUZZ, fuzz/CMakeLists.txt) and link its libraries, built here with libFuzzer's
# instrumentation. Each uses its seeds fuzz/seeds/<name>/ and dictionary fuzz/<name>.dict when
# they exist (inputs may use the whole max_len from the start: len_control=0), and new inputs
# collect in build/fuzz/corpus/<name>, findings in build/fuzz/<name>-crash-*. FUZZERS=name
# picks some of them.
FUZZ_SECONDS ?= 300
FUZZERS ?=
.PHONY: fuzz
fuzz: deps
	@grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)$$' build/fuzz/CMakeCache.txt || rm -rf build/fuzz/CMakeCache.txt build/fuzz/CMakeFiles
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHESSROOM_FUZZ=ON \
	      -DCHESSROOM_WERROR=ON -DCHESSROOM_WINDOW=OFF -DCHESSROOM_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS) --target chessroom_fuzzers
	@while read -r name maxlen; do \
	  case " $(FUZZERS) " in "  "|*" $$name "*) ;; *) continue ;; esac; \
	  echo "== fuzz $$name for $(FUZZ_SECONDS) s"; \
	  mkdir -p build/fuzz/corpus/$$name; \
	  seeds=; [ -d fuzz/seeds/$$name ] && seeds=fuzz/seeds/$$name; \
	  dict=; [ -f fuzz/$$name.dict ] && dict=-dict=fuzz/$$name.dict; \
	  build/fuzz/$$name -max_total_time=$(FUZZ_SECONDS) -max_len=$$maxlen -len_control=0 -timeout=10 \
	    -artifact_prefix=build/fuzz/$$name- \
	    $$dict build/fuzz/corpus/$$name $$seeds </dev/null || exit 1; \
	done < build/fuzz/fuzzers.txt

# The game in a web browser: WebAssembly through Debian's emscripten into build/web/ (the
# page, chessroom.js, chessroom.wasm, chessroom.data with the fonts, manifest and icons).
# The "web" preset (CMakePresets.json) is the same CMake graph under emscripten's toolchain,
# with the same warnings; a small native build ("web-tools") makes the opening book tables
# and the icons first. A build folder left by an older layout of this build is started anew.
WEB_OBJ_DIR := build/web-obj
export NODE_PATH := /usr/share/nodejs
web: deps
	@command -v emcmake >/dev/null || { echo "make web: emscripten is missing; run scripts/install-deps" >&2; exit 1; }
	@grep -qs '^CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)$$' $(WEB_OBJ_DIR)/CMakeCache.txt || rm -rf $(WEB_OBJ_DIR)
	cmake --preset web-tools -DCHESSROOM_WERROR=$(WERROR)
	cmake --build --preset web-tools -j $(JOBS)
	cmake --preset web -DCHESSROOM_WERROR=$(WERROR)
	cmake --build --preset web -j $(JOBS)
	@echo "make web: the game is in build/web/ (make serve-web to play it)"

# Serves build/web on 127.0.0.1 at a free port and prints the address. PORT=8000 picks one;
# HOST=0.0.0.0 lets a phone on the same network in (see README).
HOST ?= 127.0.0.1
PORT ?= 0
serve-web: web
	python3 platform/web/serve_web.py --dir build/web --host $(HOST) --port $(PORT)

clean:
	rm -rf build

# The review set of screenshots (main menu, a game in 3D at move 10, the top view, each piece
# set and board look, a game's end, its review and the LOAD screen, at 1280x720 and 720x1280)
# into build/screenshots, drawn by the release build in SDL's offscreen window.
.PHONY: screenshots
screenshots: build
	SDL_VIDEODRIVER=offscreen scripts/screenshots.sh $(RELEASE_DIR)/app/chessroom build/screenshots
