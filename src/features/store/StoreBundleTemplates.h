#pragma once
// The templates of the bundle tiles and of the parts their reward containers fill.

void RegisterStoreBundleTemplates();
