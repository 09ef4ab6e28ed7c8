# Thin wrappers around the CMake presets (CMakePresets.json).
JOBS ?= $(shell nproc)
# A build that fails inside a pipe (| tail -1) fails the recipe.
SHELL := bash
.SHELLFLAGS := -o pipefail -c

.PHONY: all deps play demo test test-asan test-release monkey soak long-play fuzz bench release contact-sheet format format-check clean web serve-web suites sanitized-driver fuzz-targets monkey-run fuzz-run

all: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

deps:
	@scripts/install-deps.sh

# Builds what the game needs (the window program, or the headless driver where
# there is no display, and the asset pack), not the tests, and starts it.
play: deps
	@cmake --preset dev >/dev/null
	@scripts/play.sh build $(JOBS)

# Three play-throughs without a window, from the title to the showcase; a shot of
# every screen goes to build/demo/.
demo: all
	@tests/playthrough/run_playthrough.sh build/bin/tressoria-headless build/demo

# Every build first, each once; then the suites beside the monkey (the monkey
# fills the processors the suites' last, longest tests leave idle), then a brief
# fuzzing from a fixed seed.
test: all
	@$(MAKE) --no-print-directory sanitized-driver fuzz-targets
	@$(MAKE) --no-print-directory -j2 suites monkey-run
	@$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=10 FUZZ_SEED=1

suites:
	@scripts/run-tests.sh dev build $(JOBS)

sanitized-driver:
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan --target tressoria-headless -j $(JOBS) | tail -1

fuzz-targets:
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz --target fuzz-targets -j $(JOBS) | tail -1

# Random play from every screen with the driver built under the sanitizers,
# the screens side by side: MONKEY_EVENTS each when every screen has a processor,
# their share on a smaller machine (the same time either way); make soak for the
# long run.
MONKEY_EVENTS ?= 8000
monkey: all
	@$(MAKE) --no-print-directory sanitized-driver
	@$(MAKE) --no-print-directory monkey-run

monkey-run:
	@tests/platform/headless/run_monkey.sh --share-cores build-asan/bin/tressoria-headless $(MONKEY_EVENTS) build/assets

# Every libFuzzer target (clang) for FUZZ_SECONDS each, side by side, from
# corpora seeded with the asset pack; make test runs them briefly.
FUZZ_SECONDS ?= 600
FUZZ_SEED ?=
fuzz: all
	@$(MAKE) --no-print-directory fuzz-targets
	@$(MAKE) --no-print-directory fuzz-run

fuzz-run:
	@scripts/fuzz.sh build-fuzz build/assets $(FUZZ_SECONDS) $(FUZZ_SEED)

# A million events (spread over the screens), sanitizers on; takes a while.
SOAK_EVENTS ?= 1000000
soak: all
	@$(MAKE) --no-print-directory sanitized-driver
	@scripts/soak.sh build-asan/bin/tressoria-headless $(SOAK_EVENTS) build/assets

# The whole game round after round in one process, optimised build; fails when
# memory after any round past the tenth is more than 1 % above that after
# round 10, or the title shows more nodes (some ten minutes for 100 rounds).
LONG_PLAY_ROUNDS ?= 100
long-play: release
	@python3 bench/long_play.py build-release/bin/tressoria-headless $(LONG_PLAY_ROUNDS) --size 64x96 --check

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	@scripts/run-tests.sh asan build-asan $(JOBS)

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The same suites optimised, where optimisation bugs show.
test-release: release
	@scripts/run-tests.sh release build-release $(JOBS)

# One table of figures; PREVIOUS=build-release/bench/figures.json (a copy of an
# earlier run's) adds the ratio of every figure to it.
bench: release
	@scripts/run-benchmarks.sh build-release $(PREVIOUS)

contact-sheet: all
	cmake --build --preset dev --target contact-sheet

# The browser build: the page, the engine as wasm and the pack, in build-web/.
# Emscripten's JavaScript tools look for their modules in Debian's node folder.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev --target assets-web
	$(WEB_ENV) emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DTRESSORIA_WEB_ASSETS=$(CURDIR)/build/assets-web >/dev/null
	$(WEB_ENV) cmake --build build-web -j $(JOBS)
	@node platform/web/tools/report.mjs build-web

# HOST=0.0.0.0 serves it to the local network too, to try it on a phone.
HOST ?= 127.0.0.1
PORT ?= 8080
serve-web: web
	node platform/web/serve.mjs build-web $(PORT) $(HOST)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the file and line, where a source differs from .clang-format.
format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build build-release build-asan build-fuzz build-web build-cache
