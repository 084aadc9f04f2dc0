#pragma once

/// A member of the class `C` in scope under its own name, for a class table:
///   using C = SystemWindow;
///   ClassBuilder<C>("SystemWindow").Field(NAMED(slider)).Op(NAMED(OnClose))
/// expands to `"slider", &C::slider`, so a field or handler is written once.
#define NAMED(m) #m, &C::m
