#pragma once

class QWidget;

namespace ostrel::platform {

// The host's windows in Qt's accessibility interfaces, and so on the desktop's accessibility bus
// (AT-SPI on Linux): each window is a frame, a dialog or a menu named by its title, with an
// accessible child for every part its client describes (HostWindowClient::DescribeAccessible)
// and for the popups it owns. A part's default action and a new value are played as the user's
// pointer would play them, through the host, after the request has returned, so that a click that
// opens a modal dialog does not hold up the assistive technology that asked for it.

// Makes Qt ask this module for the interface of every host window; idempotent. UI thread.
void InstallHostAccessibility();

// Tells assistive technology what changed in a host window since it last looked: states, names
// and values of parts it has seen, and parts that came or went. Does nothing while no assistive
// technology is listening. UI thread.
void NotifyAccessibleChanges(QWidget* window);

}  // namespace ostrel::platform
