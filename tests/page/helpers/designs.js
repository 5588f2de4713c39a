'use strict';
// The 16 balloon design names, in the page's order.
module.exports.DESIGNS = ['balon1', 'balon2', 'balon10', 'balon11', 'balon12', 'balon13', 'balon14',
  'balon15', 'balon16', 'balon17', 'balon18', 'balon19', 'balon20', 'balon22', 'balon23', 'balon24'];
