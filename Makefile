# make demo: install what is missing, build, assemble build/ql and render the demo song.
# make test: install what is missing, build and run every test.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps build test demo clean

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

demo: build
	@bash tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
