// A window header, above the headless records in the order.
#pragma once
