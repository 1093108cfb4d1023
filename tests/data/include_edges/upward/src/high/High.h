/*
 * Declares an empty, self-contained High; including another header that defines High in the same
 * translation unit is a redefinition.
 */
#pragma once
struct High {};
