#pragma once

namespace fif {

// Sets the process up before the application object exists: raises the descriptor limit
// and keeps Qt from starting a session bus of its own.
void PrepareProcess();

// Raises the soft limit of open descriptors to the hard limit, so that nothing the program
// does fails for want of descriptors while the system has them to give.
void RaiseDescriptorLimit();

// Where no session bus can be found (a plain X session, a container), Qt's D-Bus would ask
// for one to be started (dbus-launch --autolaunch), which leaves a daemon running after the
// program and writes under $HOME/.dbus. Then the bus address is set to one that names no
// bus, so that nothing is started; accessibility has no bus, as on any such session. Where
// a bus exists (an address in the environment, or $XDG_RUNTIME_DIR/bus) nothing changes.
void KeepSessionBusFromAutolaunching();

}  // namespace fif
