# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD := build
CHECK := build/check
JOBS := $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

.PHONY: run test bench build deps install uninstall deb

deps:
	@sh scripts/install-deps

# The viewer as users run it: optimised, no sanitizers.
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUINCE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd samples && ../$(BUILD)/quince

# Every test, in a build with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	@cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=Debug -DQUINCE_SANITIZE=ON -DQUINCE_BENCH=OFF >/dev/null
	@cmake --build $(CHECK) -j $(JOBS)
	cd $(CHECK) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for program in $(BUILD)/bench/*_bench $(BUILD)/bench/*/*_bench; do \
	    [ -x "$$program" ] || continue; echo "== $$program"; $$program; done

# The programs, their manual pages, the desktop entry and the bash completion
# under PREFIX (default /usr/local), below DESTDIR when one is given.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Removes exactly the files the last `make install` installed (give the same
# DESTDIR).
uninstall:
	@DESTDIR="$(DESTDIR)" sh scripts/uninstall $(BUILD)

# A Debian package of the same files under /usr, in build/deb.
deb: deps
	@cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DQUINCE_TESTS=OFF -DQUINCE_BENCH=OFF >/dev/null
	@cmake --build build/deb -j $(JOBS)
	@cd build/deb && cpack -G DEB >/dev/null
	@ls build/deb/quince_*.deb
