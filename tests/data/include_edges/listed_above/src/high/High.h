/*
 * Declares an empty High and includes nothing, so it compiles on its own.
 */
#pragma once
struct High {};
