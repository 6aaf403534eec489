// A headless header the records may include.
#pragma once
