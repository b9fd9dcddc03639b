# Quick start: `make demo` and `make test`. See README.md.
JOBS        ?= $(shell nproc)
BUILD       ?= build
ASAN_BUILD  ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD  ?= build-fuzz
STAGE       ?= $(BUILD)/stage
MULTIARCH_BUILD ?= $(BUILD)-multiarch
MULTIARCH_STAGE ?= $(MULTIARCH_BUILD)/stage
MULTIARCH   ?= $(or $(shell $(CXX) -print-multiarch 2>/dev/null),x86_64-linux-gnu)
FUZZ_SECONDS ?= 20
CMAKE_FLAGS ?=

.PHONY: all deps demo test test-asan bench fuzz consumer clean

all: test

deps:
	./scripts/install-deps

demo: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tessaloom_cli
	./tools/demo.sh $(BUILD)/bin/tessaloom

test: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSALOOM_SANITIZE=ON \
	  -DTESSALOOM_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALOOM_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target tessaloom_bench
	$(BENCH_BUILD)/bin/tessaloom_bench $(BENCH_ARGS)

# Runs every fuzz target for FUZZ_SECONDS on a scratch copy of its committed seeds.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALOOM_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./tests/fuzz/run-all.sh $(FUZZ_BUILD)/bin tests/fuzz/corpus $(FUZZ_SECONDS)

# Installs into a staging prefix and checks the install with
# tests/consumer/check.sh (the host and tests/consumer built through
# find_package(Tessaloom) and through pkg-config, run from a moved copy);
# then the same for a /usr install with a multiarch library folder
# (lib/<triplet>), staged with DESTDIR.
consumer: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	rm -rf $(STAGE)
	cmake --install $(BUILD) --prefix $(CURDIR)/$(STAGE)
	./tests/consumer/check.sh $(CURDIR)/$(STAGE)
	cmake -S . -B $(MULTIARCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_INSTALL_LIBDIR=lib/$(MULTIARCH) -DTESSALOOM_BUILD_TESTS=OFF -DTESSALOOM_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(MULTIARCH_BUILD) -j $(JOBS) --target tessaloom tessaloom_cli tessaloom_factory_grids
	rm -rf $(MULTIARCH_STAGE)
	DESTDIR=$(CURDIR)/$(MULTIARCH_STAGE) cmake --install $(MULTIARCH_BUILD)
	./tests/consumer/check.sh $(CURDIR)/$(MULTIARCH_STAGE)/usr

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(MULTIARCH_BUILD)
