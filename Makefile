# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD := build
CHECK := build/check
RELEASE_CHECK := build/release-check
JOBS := $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

# Quiet when there is nothing to do: no directory lines from the nested makes,
# no line per finished target; compiler messages and progress still show.
MAKEFLAGS += --no-print-directory
CONFIGURE := -DCMAKE_TARGET_MESSAGES=OFF

.PHONY: run test test-release bench build install uninstall deb web serve

# The viewer as users run it: optimised, no sanitizers, no tests or benchmarks,
# warnings reported but never fatal (we do not know the user's compiler).
build:
	@sh scripts/install-deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUINCE_TESTS=OFF -DQUINCE_BENCH=OFF \
	    $(CONFIGURE) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd samples && ../$(BUILD)/quince

# The web page in build/web: the same art library and view as WebAssembly
# (Debian's emscripten), the page's scripts, the fonts and libarchive.js.
WEB_BUILD := build/wasm
web:
	@sh scripts/install-deps web
	@cd web && npm ci --no-audit --no-fund --loglevel=error >/dev/null
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DQUINCE_WERROR=ON $(CONFIGURE) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

# The page for a local look, on http://127.0.0.1:8023/ (PORT=... for another).
PORT ?= 8023
serve: web
	node web/serve.js $(PORT) build/web

# Every test, in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors.
test: web
	@sh scripts/install-deps test
	@cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=Debug -DQUINCE_SANITIZE=ON -DQUINCE_BENCH=OFF \
	    -DQUINCE_WERROR=ON $(CONFIGURE) >/dev/null
	@cmake --build $(CHECK) -j $(JOBS)
	cd $(CHECK) && ctest --output-on-failure -j $(JOBS)

# The same tests in an optimised build, benchmarks compiled too: warnings that
# only the optimiser finds are errors here (CI runs this after `make test`).
test-release: web
	@sh scripts/install-deps test
	@cmake -S . -B $(RELEASE_CHECK) -DCMAKE_BUILD_TYPE=Release -DQUINCE_BENCH=ON \
	    -DQUINCE_WERROR=ON $(CONFIGURE) >/dev/null
	@cmake --build $(RELEASE_CHECK) -j $(JOBS)
	cd $(RELEASE_CHECK) && ctest --output-on-failure -j $(JOBS)

bench:
	@sh scripts/install-deps test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUINCE_TESTS=OFF -DQUINCE_BENCH=ON \
	    $(CONFIGURE) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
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
deb:
	@sh scripts/install-deps package
	@cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DQUINCE_TESTS=OFF -DQUINCE_BENCH=OFF \
	    $(CONFIGURE) >/dev/null
	@cmake --build build/deb -j $(JOBS)
	@cd build/deb && cpack -G DEB >/dev/null
	@ls build/deb/quince_*.deb
