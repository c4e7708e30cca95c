#pragma once
// Counts heap allocations of the whole benchmark process, so a benchmark can
// report how many happen per frame or per step.
long AllocationCount();
