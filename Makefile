# make demo:  install what is missing, build what the demo needs, render the demo song.
# make test:  install what is missing, build everything and run every test, then the
#             same in the sanitizer build (AddressSanitizer and UBSan) in $(BUILD_ASAN).
# make asan:  install what is missing and build the sanitizer build only.
# make suite: install what is missing, build every program of the suite (no tests).
# make dist:  the suite with the demo's files and its distribution (installer, unpacker,
#             archives) in $(DIST).
# make fuzz:  builds the fuzz harnesses with clang and libFuzzer in $(FUZZ_BUILD) and runs
#             each of them for FUZZ_SECONDS, all at once; fails on any finding.
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS  ?= $(shell nproc)
DIST  ?= $(BUILD)/dist
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 180

.PHONY: all deps build asan test demo suite dist fuzz clean

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DQL_SANITIZE=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

asan: deps
	@cmake -S . -B $(BUILD_ASAN) -G Ninja -DQL_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600
	@$(MAKE) --no-print-directory asan
	@cd $(BUILD_ASAN) && ctest --output-on-failure -j $(JOBS) --timeout 600

demo:
	@bash tools/demo.sh --build $(BUILD) $(JOBS)

suite: deps
	@cmake -S . -B $(BUILD) -G Ninja -DQL_SANITIZE=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target suite

dist: suite
	@bash tools/demo.sh $(BUILD) >/dev/null
	@bash tools/mkdist.sh $(BUILD) $(DIST)
	@echo "The distribution is in $(DIST)"

fuzz:
	@bash tools/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DQL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_harnesses
	@bash tests/fuzz/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(FUZZ_BUILD)
