/*
 * Supplies the empty base that High derives from, and includes nothing back, which keeps the
 * dependency one-way.
 */
#pragma once
struct Low {};
