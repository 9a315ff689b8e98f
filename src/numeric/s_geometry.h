#pragma once

// Common base of the numeric geometry values (s_vector, s_point, s_vector3D,
// s_line, s_circle, s_region, s_ellipse, transform, quadratic_form).
//
// It holds no data. Its only virtual operation is the destructor, and the
// derived values add no other virtual operation: they are plain values,
// copied and passed by value, kept as members and in arrays. Every operation
// of the family computes through the SCReal operations, so infinite and
// indeterminate coordinates travel through them by SCReal's rules; no
// operation throws. Thread-safe as any plain value.
struct s_geometry {
    s_geometry() = default;
    s_geometry(const s_geometry&) = default;
    s_geometry& operator=(const s_geometry&) = default;
    virtual ~s_geometry() = default;
};
