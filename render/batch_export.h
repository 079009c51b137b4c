#pragma once
// quince-render --png-dir: every art file under the paths given becomes a PNG
// under the output folder, on every core: one worker process a core, each
// with its own load buffer and Canvas, taking the next file as it is free.

struct BatchRequest {
    const char *output_folder;
    char *const *paths;
    int path_count;
    int jobs;          // workers; 0 for one a core
    bool force;        // convert even where the PNG is at least as new as its source
    int bit_seven;     // BitSevenChoice (render/art_picture.h): as each file's SAUCE record says, or chosen
};

// Runs the export and prints a progress line on a terminal, the reasons of
// failures on standard error and a summary on standard output. Returns the
// exit status: 0 when every file was converted or up to date, 1 otherwise.
int run_batch_export(const BatchRequest &request);
