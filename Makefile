# The two commands: `make run` plays the game, `make test` runs every test.
JOBS ?= $(shell nproc)

HOST ?= 127.0.0.1
PORT ?= 8080

.PHONY: run test deps build-release build-dev bench fuzz soak check-assets clean web serve-web web-deps

deps:
	@./tools/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: build-release
	./build/release/strikeline $(ARGS)

test: build-dev web
	cd build/dev && ctest --output-on-failure -j $(JOBS) --timeout 300

check-assets: build-release
	./build/release/strikeline --check-assets

# Each run's figures also go to bench/results/<machine>-<date and time>.json.
BENCH_OUT ?= bench/results/$(shell uname -n)-$(shell date -u +%Y-%m-%d-%H%M).json
bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	mkdir -p bench/results
	./build/bench/strikeline_bench --benchmark_out=$(BENCH_OUT) --benchmark_out_format=json

fuzz:
	@EXTRA_PACKAGES="clang libclang-rt-14-dev" ./tools/install-deps.sh
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	./tools/fuzz.sh

# Seeded AI-against-AI matches on the sanitizer build: SEEDS per mode (default 500) from
# FIRST_SEED (default 1), SOAK_JOBS at once.
soak: build-dev
	./tools/soak.sh -n $${SEEDS:-500} -j $${SOAK_JOBS:-4} -s $${FIRST_SEED:-1}

# The game as a static web page in build/web/ (emscripten; the libraries are built once into
# the user's cache folder).
web-deps:
	@./tools/web/install-deps.sh

web: web-deps
	./tools/web/build.sh -j $(JOBS)

# Serves build/web/ for a browser: HOST=0.0.0.0 for a phone on the same network.
serve-web: web
	node tools/web/serve.mjs build/web --host $(HOST) --port $(PORT)

clean:
	rm -rf build
