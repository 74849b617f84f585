// How a row's figure is chosen among the processes that ran it (bench_main.cpp).
#pragma once

// A row that sets this counter to 1 gets the median of its processes (by processor time) as its
// figure instead of the least disturbed one: each process runs such a row once (a long document
// run), so the figure is the median of --processes runs.
inline constexpr const char* kMedianOfProcesses = "median_of_processes";
